{*FHEAD}
0{,}清新蓝调首页{,}http://img.kestrune.example/mb/1002/view.jpg{,}</F>
5.3{,}1002{,}20120301{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
950{,}760{,}</F>
1{,}1{,}0{,}0{,}1{,}0{,}0{,}1{,}2{,}0{,}1{,}0{,}0{,}0{,}0{,}2{,}1{,}0{,}1{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}</F>
{/FHEAD}
{*HTML_Code*}
<html>
<head><title>清新蓝调首页</title>
<style type="text/css">
* { box-sizing:border-box; }
#LayerSign1, #LayerSign2, #LayerSign3, #LayerSign4 { position:absolute; width:950px; height:150px; z-index:1; }
.nav { width:950px; height:30px; background:#3A6EA5; }
.nav a { display:inline-block; width:90px; height:30px; line-height:30px; text-align:center; color:#FFFFFF; font-size:12px; text-decoration:none; }
</style></head>
<body style="margin:0;<!--BackgroundColor_Star-->background-color: #FFFFFF;<!--BackgroundColor_End--><!--BackgroundPic_Star--><!--BackgroundPic_End-->">
<div id="Sign_Code" class="sign" style="width:950px;height:150px;overflow:hidden"><!--Sign_Code_Star--><div>清新小店</div><!--Sign_Code_End--></div>
<!--Custom_WP_Code0_Star--><div id="Custom_WP_Code0" class="wp" style="width:950px;height:280px;overflow:hidden"><!--Bgsound_Star--><!--Bgsound_End-->
<div class="nav"><a id="ShopHomeURL_Code" href="<!--ShopHomeURL_Code-->" target="_blank">首页</a><a id="CreditURL_Code" href="<!--CreditURL_Code-->" target="_blank">信用评价</a><a id="FavoritesURL_Code" href="<!--FavoritesURL_Code-->" target="_blank">收藏本店</a></div>
<div id="LBT_Code0" style="width:950px;height:250px;overflow:hidden;background:#DCE8F4;padding-left:100px"><!--LBT_Code0_Star--><div>轮播图</div><!--LBT_Code0_End--></div>
</div><!--Custom_WP_Code0_End-->
<!--Custom_WP_Code1_Star--><div id="Custom_WP_Code1" class="wp" style="width:950px;height:300px;overflow:hidden">
<div id="IM_Code0" style="float:left;width:200px;height:250px;overflow:hidden;box-sizing:border-box;padding:20px 16px;background:#EAF2F8;font-size:12px;line-height:22px"><b style="font-size:14px;color:#3A6EA5">在线客服</b><br><!--IM_Code0_Star-->客服<!--IM_Code0_End--><br>工作时间 9:00-22:00</div>
<div id="Goods_Code0" style="float:left;width:375px;height:250px;overflow:hidden;box-sizing:border-box;padding:14px 107px;text-align:center;font-size:12px"><!--Goods_Code0_Star-->商品 0<!--Goods_Code0_End--></div>
<div id="Goods_Code1" style="float:left;width:375px;height:250px;overflow:hidden;box-sizing:border-box;padding:14px 107px;text-align:center;font-size:12px"><!--Goods_Code1_Star-->商品 1<!--Goods_Code1_End--></div>
<div id="Txt_Code0" style="clear:both;width:950px;height:50px;line-height:50px;padding-left:20px;background:#F4F8FC;font-size:14px;overflow:hidden"><b style="color:#3A6EA5">店铺公告：</b><!--Txt_Code0_Star-->文字<!--Txt_Code0_End--></div>
</div><!--Custom_WP_Code1_End-->
<!--Bottom-Star--><div class="bottom" style="width:950px;height:30px;line-height:30px;text-align:center;font-size:12px;color:#FFFFFF;background:#3A6EA5">清新蓝调 版权所有</div><!--Bottom-End-->
</body>
</html>
{/HTML_Code/}
{*HTML_Background}
#F4F8FC{,}{,}</F>
{,}</F>
{/HTML_Background}
{*HTML_Bgsound}
0{,}{,}3{,}</F>
{/HTML_Bgsound}
{*HTML_Sign_Set}
0{,}10{,}10{,}1{,}{,}0{,}{,}</F>
950{,}150{,}http://img.kestrune.example/mb/1002/sign.jpg{,}http://img.kestrune.example/mb/1002/sign.jpg{,}{,}{,}0{,}</F><table width="950" border="0" cellspacing="0" cellpadding="0"> <tr>  <td height="150" align="left" valign="top" background="http://img.kestrune.example/mb/1002/sign.jpg"><div id="LayerSign2"><table width="950" border="0" cellspacing="0" cellpadding="0">   <tr>     <td width="62" height="95"></td>     <td width="888"></td>   </tr>   <tr>     <td height="55"></td>     <td align="left" valign="top"><font style="FONT-FAMILY: 宋体; COLOR: #FFFFFF; FONT-SIZE: 16px">欢迎光临本店</font></td>   </tr></table></div><div id="LayerSign3"><table width="950" border="0" cellspacing="0" cellpadding="0">   <tr>     <td width="60" height="40"></td>     <td width="890"></td>   </tr>   <tr>     <td height="110"></td>     <td align="left" valign="top"><font style="FONT-FAMILY: 黑体; COLOR: #FFFFFF; FONT-SIZE: 36px"><STRONG><!--*Shop*Name*--></STRONG></font></td>   </tr></table></div><div id="LayerSign4">
<table width="950" height="150" border="0" cellpadding="0" cellspacing="0" background=""><tr><td valign="top"></td></tr></table></div></td></tr></table></F>
{,}</F>
清新小店{,}</F>
{,}40{,}60{,}36{,}黑体{,}#FFFFFF{,}{,}2{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
欢迎光临本店{,}</F>
{,}95{,}62{,}16{,}宋体{,}#FFFFFF{,}{,}0{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}1{,}官网：{,}1{,}</F>
{,}5{,}10{,}12{,}宋体{,}#333333{,}{,}0{,}0{,}0{,}0{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
0[,][,][,][,][,][,][,][,]150[,]68[,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}0[,][,][,][,][,][,][,][,][,][,]{,}</F>
0{,}12{,}600{,}2{,}60{,}10{,}800{,}{,}{,}{,}</F>
0{,}{,}5{,}#FF0000{,}</F>
<table width="950" height="150" border="0" cellpadding="0" cellspacing="0" background="{*TABLE_GIF*}"><tr><td valign="top"><!--{*GIF_0*}--></td></tr></table></F>
{/HTML_Sign_Set}
{*HTML_ShopHomeURL_Set}
0{,}15{,}155{,}</F>
http://shop0.marketplace.example/{,}</F>
{/HTML_ShopHomeURL_Set}
{*HTML_CreditURL_Set}
0{,}105{,}155{,}</F>
http://rate.marketplace.example/0.htm{,}</F>
{/HTML_CreditURL_Set}
{*HTML_Favorites_Set}
0{,}195{,}155{,}</F>
http://favorite.marketplace.example/0{,}</F>
{/HTML_Favorites_Set}
{*HTML_IntroduceURL_Set}
0{,}0{,}0{,}</F>
http://shop0.marketplace.example/intro.htm{,}</F>
{/HTML_IntroduceURL_Set}
{*Custom_WP_Area_Set}
{**Custom_WP_0}0{,}805{,}185{,}</F>{//Custom_WP_0}
{**Custom_WP_1}0{,}805{,}435{,}</F>{//Custom_WP_1}
{/Custom_WP_Area_Set}
{*HTML_LB_Pic}
{**LB_Pic_0}
750{,}250{,}185{,}</F>
750{,}250{,}</F>
http://img.kestrune.example/mb/1002/lb1.jpg{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
http://shop0.marketplace.example/{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
本店新品{,}{,}{,}{,}{,}{,}{,}{,}{,}{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//LB_Pic_0}
{/HTML_LB_Pic}
{*HTML_IM_Set}
{**IM_0}
0{,}125{,}435{,}</F>
0{,}ww{,}客服{,}</F>
</F>
联系客服{,}12px{,}宋体{,}#000000{,}{,}</F>
{,}</F>
{//IM_0}
{/HTML_IM_Set}
{*HTML_Text_Set}
{**Text_0}
0{,}875{,}685{,}</F>
文字链接</F>
全场满 99 元包邮，欢迎选购！{,}http://shop0.marketplace.example/{,}</F>
{,}</F>
{,}</F>
{//Text_0}
{/HTML_Text_Set}
{*HTML_Goods_Set}
{**Goods_0}
0{,}500{,}435{,}160{,}160{,}</F>
紫砂茶壶{,}168.00{,}</F>
http://img.kestrune.example/mb/1002/d0.jpg{,}</F>
http://shop0.marketplace.example/d0.htm{,}</F>
{,}</F>
<div class="goods" style="width:160px"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p style="margin:6px 0 0 0"><!--Name--></p><b style="color:#C0392B">￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_0}
{**Goods_1}
0{,}875{,}435{,}160{,}160{,}</F>
青瓷茶杯{,}49.50{,}</F>
http://img.kestrune.example/mb/1002/d1.jpg{,}</F>
http://shop0.marketplace.example/d1.htm{,}</F>
{,}</F>
<div class="goods" style="width:160px"><a href="<!--Sell_URL-->" target="_blank"><img src="<!--Picture-->" width="160" height="160" border="0"></a><p style="margin:6px 0 0 0"><!--Name--></p><b style="color:#C0392B">￥<!--Price--></b></div>{,}</F>
{,}</F>
{,}</F>
{,}</F>
{,}</F>
{//Goods_1}
{/HTML_Goods_Set}
